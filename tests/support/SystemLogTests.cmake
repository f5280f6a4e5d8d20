# add_system_log_tests(<target> [<gtest_discover_tests options>...])
#
# Registers <target>'s GoogleTest cases with ctest like gtest_discover_tests,
# but runs each under in-private-mount-namespace, so a SystemLogCapture in it
# can receive the system log at /dev/log. CMake 3.25's gtest_discover_tests
# takes a launcher only as the target's CROSSCOMPILING_EMULATOR, which it
# puts before the executable both when listing and when running the cases.
function(add_system_log_tests target)
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
                 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/in-private-mount-namespace)
    gtest_discover_tests(${target} ${ARGN})
endfunction()
