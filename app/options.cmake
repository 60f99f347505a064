# The lottamo executable's command-line parser and its test. Included from app/CMakeLists.txt.
include_guard(GLOBAL)

add_library(lottamo_app_options STATIC ${CMAKE_CURRENT_LIST_DIR}/Options.cpp)
target_include_directories(lottamo_app_options PUBLIC ${PROJECT_SOURCE_DIR})

lottamo_add_test(NAME lottamo_app_options_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Options_test.cpp
  LIBS lottamo_app_options
  LABELS unit)
