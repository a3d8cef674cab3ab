message("$ENV{UNSAID_CMAKE}")
