# lanewise_add_app_test(name SOURCES ... [LIBS ...])
# Like lanewise_add_test(... GUI ...), but the test process runs under the program's own
# application object instead of a plain QApplication.
function(lanewise_add_app_test name)
  lanewise_add_test(${name} APP ${ARGN})
endfunction()
