# lanewise_add_app_test(name SOURCES ... [LIBS ...])
# Like lanewise_add_test(... GUI ...), but the test process runs under the program's own
# application object instead of a plain QApplication.
function(lanewise_add_app_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/app/AppTestMain.cpp)
  target_link_libraries(${name} PRIVATE lanewise_gui GTest::gmock GTest::gtest ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    LANEWISE_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    LANEWISE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    LANEWISE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANEWISE_TEST=1" TIMEOUT 120)
endfunction()
