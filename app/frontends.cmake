# The lottamo executable's choice of front end (window or headless) and its screenshot taker, with
# their test. Meant to be included from app/CMakeLists.txt, which then
# links lottamo_app_frontends into lottamo.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/options.cmake)

add_library(lottamo_app_frontends STATIC ${CMAKE_CURRENT_LIST_DIR}/Frontends.cpp)
target_include_directories(lottamo_app_frontends PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(lottamo_app_frontends
  PRIVATE LOTTAMO_GENERATED_ASSETS="${PROJECT_SOURCE_DIR}/assets/generated")
target_link_libraries(lottamo_app_frontends PUBLIC lottamo_app_options lottamo_engine_frontend)

lottamo_add_test(NAME lottamo_app_frontends_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Frontends_test.cpp
  LIBS lottamo_app_frontends
  LABELS unit)
