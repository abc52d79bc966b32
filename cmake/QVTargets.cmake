# Helpers that give every component the same warnings, tests and fuzz targets.

set(QV_WARNINGS -Wall -Wextra -Werror)

# qv_library(name KIND sources...): a library of our own code with the suite's warnings.
function(qv_library name kind)
    add_library(${name} ${kind} ${ARGN})
    target_compile_options(${name} PRIVATE ${QV_WARNINGS})
endfunction()

# qv_program(name sources...)
function(qv_program name)
    add_executable(${name} ${ARGN})
    target_compile_options(${name} PRIVATE ${QV_WARNINGS})
endfunction()

# qv_test(name SOURCES ... LIBS ... [TIMEOUT s] [ENV k=v ...]): one GoogleTest binary whose
# tests are registered one by one with CTest, each with a time limit.
function(qv_test name)
    if(NOT QV_TESTS)
        return()
    endif()
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 60)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_compile_options(${name} PRIVATE ${QV_WARNINGS})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
    target_compile_definitions(${name} PRIVATE
        QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name}
        PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${T_ENV}"
        DISCOVERY_TIMEOUT 60)
endfunction()

# qv_fuzz(name SOURCE file LIBS ...): a libFuzzer target when QV_FUZZ is on (clang); always a
# plain replay of its seed corpus fuzz/corpus/<name>/ as an ordinary test.
function(qv_fuzz name)
    cmake_parse_arguments(F "" "SOURCE" "LIBS" ${ARGN})
    set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    if(QV_FUZZ)
        add_executable(${name} ${F_SOURCE})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
        target_link_libraries(${name} PRIVATE ${F_LIBS})
    elseif(QV_TESTS)
        add_executable(${name}Replay ${F_SOURCE} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
        target_compile_options(${name}Replay PRIVATE ${QV_WARNINGS})
        target_link_libraries(${name}Replay PRIVATE ${F_LIBS})
        add_test(NAME ${name}.replay COMMAND ${name}Replay ${corpus})
        set_tests_properties(${name}.replay PROPERTIES TIMEOUT 120)
    endif()
endfunction()
