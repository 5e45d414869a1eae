# One static library per layer folder of src/. Which layer may include which is kept in
# src/layers.txt (the layer matrix): parkbay_layer() links each layer publicly to the layers the
# matrix names for it, so the link order and the include check read the same file.
# The warnings every file of ours compiles clean of. Desktop builds (GCC) stop on any of them;
# the browser build's compiler (Emscripten's clang) words them differently, so there they warn.
set(PARKBAY_WARNINGS -Wall -Wextra -Wshadow -Wconversion)
if(NOT EMSCRIPTEN)
    list(APPEND PARKBAY_WARNINGS -Werror)
endif()

set(PARKBAY_LAYER_MATRIX ${PROJECT_SOURCE_DIR}/src/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PARKBAY_LAYER_MATRIX})
file(STRINGS ${PARKBAY_LAYER_MATRIX} parkbay_matrix_lines REGEX "^layer ")

# The target of a layer folder: pb_engine, pb_content_data.
function(parkbay_layer_target out name)
    string(REPLACE "/" "_" target "pb_${name}")
    set(${out} ${target} PARENT_SCOPE)
endfunction()

# The layers the matrix lets `name` include, as written on its line.
function(parkbay_layer_deps out name)
    foreach(line ${parkbay_matrix_lines})
        if(line MATCHES "^layer ([^:]+):([^|]*)\\|")
            if(CMAKE_MATCH_1 STREQUAL name)
                separate_arguments(deps UNIX_COMMAND "${CMAKE_MATCH_2}")
                set(${out} ${deps} PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    message(FATAL_ERROR "src/layers.txt has no line for the layer ${name}")
endfunction()

# parkbay_layer(NAME [HEADERS_ONLY layers...] [PRIVATE libs...] [PUBLIC libs...]): the library
# of src/NAME, with every .cpp under it (adding a class never needs a CMake edit). Outside
# libraries are PRIVATE unless the layer's own headers include them. The layer's headers reach
# its dependants through a view folder that holds only this layer, so a file cannot include a
# layer it does not link. A layer named in HEADERS_ONLY is seen (its headers, NAME_headers) but
# not linked: its code reaches the layer some other way (the window module).
function(parkbay_layer name)
    cmake_parse_arguments(arg "" "" "HEADERS_ONLY;PRIVATE;PUBLIC" ${ARGN})
    parkbay_layer_target(target ${name})
    parkbay_layer_deps(deps ${name})
    set(dep_targets)
    foreach(dep ${deps})
        parkbay_layer_target(dep_target ${dep})
        if(dep IN_LIST arg_HEADERS_ONLY)
            set(dep_target ${dep_target}_headers)
        endif()
        list(APPEND dep_targets ${dep_target})
    endforeach()
    set(view ${PROJECT_BINARY_DIR}/layer-views/${target})
    get_filename_component(parent ${view}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${view}/${name})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${view}/${name} SYMBOLIC)
    endif()

    add_library(${target}_headers INTERFACE)
    target_include_directories(${target}_headers INTERFACE ${view})
    target_link_libraries(${target}_headers INTERFACE ${dep_targets})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
    if(NOT sources)
        # A layer with headers only (or none yet) is still a target others can link.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${view})
        target_link_libraries(${target} INTERFACE ${dep_targets} ${arg_PUBLIC} ${arg_PRIVATE})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${view})
    target_compile_options(${target} PRIVATE ${PARKBAY_WARNINGS})
    target_link_libraries(${target} PUBLIC ${dep_targets} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# One test executable per layer: tests/NAME/*.cpp, discovered into CTest. RUNS_GAME for the
# tests that start the game binary.
function(parkbay_layer_tests name)
    cmake_parse_arguments(arg "RUNS_GAME" "" "" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test_${name} ${sources})
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(test_${name} PRIVATE ${PARKBAY_WARNINGS})
    target_link_libraries(test_${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest
        GTest::gtest_main GTest::gmock)
    # Where the shipped data is, for tests that read it.
    target_compile_definitions(test_${name} PRIVATE PARKBAY_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
    if(arg_RUNS_GAME)
        target_compile_definitions(test_${name} PRIVATE PARKBAY_TEST_BIN="$<TARGET_FILE:parkbay>")
        add_dependencies(test_${name} parkbay)
    endif()
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
