# One static library per folder of sources; its *_test.cpp files form one test program.
# Sources are globbed so that adding a file needs no edit here.
function(versara_component name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_(test|fuzz)\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A layer still without sources: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} versara_testing ${ARG_TEST_DEPS}
                          GTest::gmock GTest::gtest_main)
    # Tests find the committed data through this, not through __FILE__ (which the compiler
    # may give relative to the build folder).
    target_compile_definitions(${name}_tests PRIVATE VERSARA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 30
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# A libFuzzer target over one *_fuzz.cpp file, built only with VERSARA_FUZZ=ON (clang). The
# libraries it links are instrumented by the top-level options; this adds libFuzzer's main.
function(versara_fuzzer name source)
  if(VERSARA_FUZZ)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARGN})
    add_dependencies(fuzzers ${name})
  endif()
endfunction()
