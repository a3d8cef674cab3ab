message("$ENV{SAID_READ}")
