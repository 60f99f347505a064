# lottamo_add_subdirectories(a b c): adds each listed folder that has a CMakeLists.txt.
function(lottamo_add_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# lottamo_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS unit])
# One GoogleTest executable, its cases registered with CTest one by one.
function(lottamo_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT LOTTAMO_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if("unit" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY LOTTAMO_UNIT_TESTS ${T_NAME})
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${T_LABELS}" TIMEOUT 300
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()

# lottamo_add_fuzzer(NAME name SOURCES fuzz_x.cpp LIBS lib1 lib2)
# A libFuzzer target, built only with -DLOTTAMO_FUZZ=ON; scripts/fuzz runs every one, with the
# seeds in tests/fuzz/corpus/<name>/ and the dictionary tests/fuzz/<name>.dict when there is one.
function(lottamo_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT LOTTAMO_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY LOTTAMO_FUZZERS ${F_NAME})
endfunction()
