# SPDX-License-Identifier: MIT
# GoogleTest for the Windows build, built from the sources Debian's googletest package
# ships (Debian has no GoogleTest built for Windows), under the names find_package(GTest)
# gives on Linux. The tests run under Wine in a prefix of the build's own, so that neither
# the user's Wine settings nor another build's change them.
set(VERLO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
if(NOT EXISTS ${VERLO_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${VERLO_GOOGLETEST_SOURCE}: install Debian's "
                        "googletest package (scripts/windows.sh does) or set VERLO_GOOGLETEST_SOURCE.")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# It names its libraries GTest::gtest and GTest::gtest_main itself.
add_subdirectory(${VERLO_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(VERLO_WINE wine REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
endif()
# The test lists are asked for when the tests run, not after each link, so that building
# needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
