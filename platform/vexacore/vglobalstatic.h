#ifndef VGLOBALSTATIC_H
#define VGLOBALSTATIC_H

// Process-wide objects built on first use and destroyed when the process (or
// the library holding them) is cleaned up at exit.
//
//     V_GLOBAL_STATIC(MyRegistry, s_registry)
//     V_GLOBAL_STATIC_WITH_ARGS(QString, s_name, (QStringLiteral("x")))
//     ...
//     s_registry->add(...);
//
// The first use builds the object exactly once, also when several threads
// race for it. Its destructor runs at exit, in the reverse order of first
// uses among the static objects of the process; a use after that is a fatal
// error naming the object, never a silent use of freed memory. Use the macros
// at namespace scope in a source file.

#include <atomic>
#include <mutex>

namespace VGlobalStaticPrivate
{
[[noreturn]] void usedAfterDestruction(const char *name);
[[noreturn]] void usedWhileBuilding(const char *name);
}

template <typename T, typename Creator> class VGlobalStatic
{
public:
    constexpr VGlobalStatic() noexcept = default;
    VGlobalStatic(const VGlobalStatic &) = delete;
    VGlobalStatic &operator=(const VGlobalStatic &) = delete;

    // True once the object has been built and while it has not been destroyed.
    bool exists() const noexcept { return s_pointer.load(std::memory_order_acquire) != nullptr; }
    // True after the clean-up at exit has destroyed the object.
    bool isDestroyed() const noexcept { return s_destroyed.load(std::memory_order_acquire); }

    T *operator->() { return instance(); }
    T &operator*() { return *instance(); }
    operator T *() { return instance(); }

    static T *instance()
    {
        T *object = s_pointer.load(std::memory_order_acquire);
        if (object)
            return object;
        if (s_buildingHere)
            VGlobalStaticPrivate::usedWhileBuilding(Creator::name());
        std::lock_guard<std::mutex> lock(s_mutex);
        if (s_destroyed.load(std::memory_order_acquire))
            VGlobalStaticPrivate::usedAfterDestruction(Creator::name());
        object = s_pointer.load(std::memory_order_relaxed);
        if (!object) {
            s_buildingHere = true;
            try {
                object = Creator::create();
            } catch (...) {
                s_buildingHere = false;
                throw;
            }
            s_buildingHere = false;
            // The guard is itself a static object: its destructor is queued
            // for exit now, after everything that was built before this use.
            static Guard guard;
            (void)guard;
            s_pointer.store(object, std::memory_order_release);
        }
        return object;
    }

private:
    struct Guard {
        ~Guard()
        {
            s_destroyed.store(true, std::memory_order_release);
            delete s_pointer.exchange(nullptr, std::memory_order_acq_rel);
        }
    };

    static inline std::atomic<T *> s_pointer{nullptr};
    static inline std::atomic<bool> s_destroyed{false};
    static inline std::mutex s_mutex;
    static inline thread_local bool s_buildingHere = false;
};

#define V_GLOBAL_STATIC_WITH_ARGS(TYPE, NAME, ARGS)                                                                    \
    namespace                                                                                                          \
    {                                                                                                                  \
    struct VGlobalStaticCreator_##NAME {                                                                               \
        static TYPE *create()                                                                                          \
        {                                                                                                              \
            return new TYPE ARGS;                                                                                      \
        }                                                                                                              \
        static const char *name()                                                                                      \
        {                                                                                                              \
            return #NAME;                                                                                              \
        }                                                                                                              \
    };                                                                                                                 \
    VGlobalStatic<TYPE, VGlobalStaticCreator_##NAME> NAME;                                                             \
    }

#define V_GLOBAL_STATIC(TYPE, NAME) V_GLOBAL_STATIC_WITH_ARGS(TYPE, NAME, ())

#endif
