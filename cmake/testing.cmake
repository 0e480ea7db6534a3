# tilerun_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per module, registered case by case with ctest.
include(GoogleTest)

function(tilerun_add_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main tilerun_options)
    target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${ARG_NAME} PRIVATE
        TILERUN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TILERUN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
