add_test(a true)
set_tests_properties(a PROPERTIES TIMEOUT 600)
add_test(b true)
set_tests_properties(b PROPERTIES TIMEOUT 600)
