# In a VEXA_SANITIZE build the tests run with the suppressions of Qt's own
# one-time allocations (lsan-qt.supp); full malloc stacks let its entries name
# the allocating Qt function, since Qt itself keeps no frame pointers.
function(vexa_sanitizer_environment test)
    if(VEXA_SANITIZE)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                     "ASAN_OPTIONS=fast_unwind_on_malloc=0"
                     "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan-qt.supp:print_suppressions=0")
    endif()
endfunction()

# vexa_add_test(<name> SOURCES <files...> [LIBS <targets...>] [DBUS])
#
# Builds one QtTest program and registers it with CTest. Every test runs
# headless, in a throw-away XDG environment (see run-test.sh); DBUS runs it
# under its own session bus.
function(vexa_add_test name)
    cmake_parse_arguments(T "DBUS" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test vexatest ${T_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
    target_compile_definitions(${name} PRIVATE
        VEXA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        VEXA_TEST_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    set(flags)
    if(T_DBUS)
        list(APPEND flags --dbus)
    endif()
    add_test(NAME ${name}
             COMMAND "${PROJECT_SOURCE_DIR}/cmake/run-test.sh" ${flags} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    vexa_sanitizer_environment(${name})
endfunction()

# vexa_add_test_run(<name> <test program> [DBUS] [XVFB] [FUNCTIONS <names...>])
#
# Registers one more run of a program built by vexa_add_test, limited to the
# given test functions. XVFB runs it on a virtual X server of its own with
# the xcb platform, for the few checks that the offscreen platform cannot
# serve (the selection clipboard); where no such server can start, it runs
# offscreen and those checks skip.
function(vexa_add_test_run name program)
    cmake_parse_arguments(R "DBUS;XVFB" "" "FUNCTIONS" ${ARGN})
    set(flags)
    if(R_DBUS)
        list(APPEND flags --dbus)
    endif()
    if(R_XVFB)
        list(APPEND flags --xvfb)
    endif()
    add_test(NAME ${name}
             COMMAND "${PROJECT_SOURCE_DIR}/cmake/run-test.sh" ${flags} $<TARGET_FILE:${program}> ${R_FUNCTIONS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    vexa_sanitizer_environment(${name})
endfunction()

# vexa_add_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
function(vexa_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name}_bench ${B_SOURCES})
    target_link_libraries(${name}_bench PRIVATE benchmark::benchmark ${B_LIBS})
    set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bench")
endfunction()
