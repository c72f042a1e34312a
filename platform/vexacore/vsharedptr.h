#ifndef VSHAREDPTR_H
#define VSHAREDPTR_H

// An intrusive, atomically counted pointer. The pointee carries its own count
// in a member `ref` with ref()/deref(), the way QSharedData does (VShared is
// that base); the last pointer to let go deletes the object.

#include <QHash>
#include <QSharedData>

#include <utility>

typedef QSharedData VShared;

template <class T> class VSharedPtr
{
public:
    VSharedPtr() noexcept = default;

    // Takes a holder of the object; a null pointer gives a null VSharedPtr.
    VSharedPtr(T *object) noexcept
        : d(object)
    {
        if (d)
            d->ref.ref();
    }

    VSharedPtr(const VSharedPtr &other) noexcept
        : d(other.d)
    {
        if (d)
            d->ref.ref();
    }

    VSharedPtr(VSharedPtr &&other) noexcept
        : d(other.d)
    {
        other.d = nullptr;
    }

    // A pointer to a derived class converts to a pointer to its base.
    template <class U>
    VSharedPtr(const VSharedPtr<U> &other) noexcept
        : VSharedPtr(static_cast<T *>(other.data()))
    {
    }

    ~VSharedPtr() { release(); }

    VSharedPtr &operator=(const VSharedPtr &other) noexcept
    {
        attach(other.d);
        return *this;
    }

    VSharedPtr &operator=(VSharedPtr &&other) noexcept
    {
        if (this != &other) {
            release();
            d = other.d;
            other.d = nullptr;
        }
        return *this;
    }

    VSharedPtr &operator=(T *object) noexcept
    {
        attach(object);
        return *this;
    }

    // Makes this pointer refer to `object` (adding a holder to it first, so
    // that attaching the object already held is safe).
    void attach(T *object) noexcept
    {
        if (d == object)
            return;
        if (object)
            object->ref.ref();
        T *old = d;
        d = object;
        if (old && !old->ref.deref())
            delete old;
    }

    void clear() noexcept { release(); }
    void reset() noexcept { release(); }

    T *data() const noexcept { return d; }
    T *get() const noexcept { return d; }
    const T *constData() const noexcept { return d; }

    T &operator*() const
    {
        Q_ASSERT_X(d, "VSharedPtr", "dereferencing a null pointer");
        return *d;
    }
    T *operator->() const
    {
        Q_ASSERT_X(d, "VSharedPtr", "dereferencing a null pointer");
        return d;
    }

    bool isNull() const noexcept { return d == nullptr; }
    explicit operator bool() const noexcept { return d != nullptr; }
    bool operator!() const noexcept { return d == nullptr; }

    // Number of holders of the object, 0 for a null pointer.
    int count() const noexcept { return d ? d->ref.loadRelaxed() : 0; }
    bool isUnique() const noexcept { return count() == 1; }

    template <class U> VSharedPtr<U> staticCast() const noexcept { return VSharedPtr<U>(static_cast<U *>(d)); }

    template <class U> VSharedPtr<U> dynamicCast() const noexcept { return VSharedPtr<U>(dynamic_cast<U *>(d)); }

    void swap(VSharedPtr &other) noexcept { std::swap(d, other.d); }

private:
    void release() noexcept
    {
        T *old = d;
        d = nullptr;
        if (old && !old->ref.deref())
            delete old;
    }

    T *d = nullptr;
};

template <class T, class U> inline bool operator==(const VSharedPtr<T> &a, const VSharedPtr<U> &b) noexcept
{
    return a.data() == b.data();
}
template <class T, class U> inline bool operator!=(const VSharedPtr<T> &a, const VSharedPtr<U> &b) noexcept
{
    return a.data() != b.data();
}
template <class T> inline bool operator==(const VSharedPtr<T> &a, const T *b) noexcept
{
    return a.data() == b;
}
template <class T> inline bool operator!=(const VSharedPtr<T> &a, const T *b) noexcept
{
    return a.data() != b;
}
template <class T> inline bool operator==(const T *a, const VSharedPtr<T> &b) noexcept
{
    return a == b.data();
}
template <class T> inline bool operator!=(const T *a, const VSharedPtr<T> &b) noexcept
{
    return a != b.data();
}
template <class T> inline bool operator==(const VSharedPtr<T> &a, std::nullptr_t) noexcept
{
    return a.isNull();
}
template <class T> inline bool operator!=(const VSharedPtr<T> &a, std::nullptr_t) noexcept
{
    return !a.isNull();
}
template <class T> inline bool operator<(const VSharedPtr<T> &a, const VSharedPtr<T> &b) noexcept
{
    return a.data() < b.data();
}

template <class T> inline uint qHash(const VSharedPtr<T> &ptr, uint seed = 0) noexcept
{
    return ::qHash(ptr.data(), seed);
}

template <class T> inline void swap(VSharedPtr<T> &a, VSharedPtr<T> &b) noexcept
{
    a.swap(b);
}

#endif
