# One static library per source folder. Sources are every .cpp in the folder tree, so adding a
# class never needs a CMake edit. parkbay_layer(NAME DEPS...) links the named layers publicly.
function(parkbay_layer name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
    if(NOT sources)
        # A layer with headers only (or none yet) is still a target others can link.
        add_library(pb_${name} INTERFACE)
        target_include_directories(pb_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(pb_${name} INTERFACE ${ARGN})
        return()
    endif()
    add_library(pb_${name} STATIC ${sources})
    target_include_directories(pb_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(pb_${name} PRIVATE -Wall -Wextra)
    target_link_libraries(pb_${name} PUBLIC ${ARGN})
endfunction()

# One test executable per layer: tests/NAME/*.cpp, discovered into CTest.
function(parkbay_layer_tests name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test_${name} ${sources})
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(test_${name} PRIVATE -Wall -Wextra)
    target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    # Where the game binary and the shipped data are, for tests that run or read them.
    target_compile_definitions(test_${name} PRIVATE PARKBAY_TEST_BIN="$<TARGET_FILE:parkbay>"
        PARKBAY_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
    add_dependencies(test_${name} parkbay)
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
