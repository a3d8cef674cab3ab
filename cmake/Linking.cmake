# How the program is linked. Nearly all of a short run's cost is loading and
# relocating shared libraries, so by default the program is linked statically
# where the toolchain can, else with a static C++ runtime, else dynamically.
# A missing static library never fails the build: each step is probed first.
#
#   TULUMAKS_LINK=auto            the first of the three that links (default)
#   TULUMAKS_LINK=static          everything static
#   TULUMAKS_LINK=static-runtime  only the C++ runtime static
#   TULUMAKS_LINK=dynamic         the toolchain's ordinary link

set(TULUMAKS_LINK auto CACHE STRING "How to link tulumaks: auto, static, static-runtime or dynamic")
set_property(CACHE TULUMAKS_LINK PROPERTY STRINGS auto static static-runtime dynamic)

include(CheckCXXSourceCompiles)

function(tulumaks_links_with result)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("#include <iostream>\nint main() { std::cout << 1 << std::endl; }" ${result})
endfunction()

# The first of static, static-runtime and dynamic that this toolchain links.
function(tulumaks_best_link result)
    set(mode dynamic)
    tulumaks_links_with(TULUMAKS_CAN_LINK_STATIC -static)
    if(TULUMAKS_CAN_LINK_STATIC)
        set(mode static)
    else()
        tulumaks_links_with(TULUMAKS_CAN_LINK_STATIC_RUNTIME -static-libstdc++ -static-libgcc)
        if(TULUMAKS_CAN_LINK_STATIC_RUNTIME)
            set(mode static-runtime)
        endif()
    endif()
    set(${result} ${mode} PARENT_SCOPE)
endfunction()

function(tulumaks_choose_linking target)
    set(mode ${TULUMAKS_LINK})
    if(NOT mode MATCHES "^(auto|static|static-runtime|dynamic)$")
        message(FATAL_ERROR "TULUMAKS_LINK must be auto, static, static-runtime or dynamic, not '${mode}'")
    endif()

    if(MSVC)
        # The MSVC runtime links statically or not at all; the system DLLs stay.
        if(NOT mode STREQUAL "dynamic")
            set_property(TARGET ${target} PROPERTY MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
            set(mode static-runtime)
        endif()
        message(STATUS "tulumaks: linking ${mode}")
        set(TULUMAKS_LINKED ${mode} CACHE INTERNAL "How tulumaks is linked")
        return()
    endif()

    if(mode STREQUAL "auto")
        tulumaks_best_link(mode)
        if(mode STREQUAL "static-runtime")
            message(STATUS "tulumaks: no full static link here; linking the C++ runtime statically")
        elseif(mode STREQUAL "dynamic")
            message(STATUS "tulumaks: no static link here; linking dynamically")
        endif()
    endif()

    if(mode STREQUAL "static")
        target_link_options(${target} PRIVATE -static)
    elseif(mode STREQUAL "static-runtime")
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    endif()

    # Drop the parts of the static libraries that the program never calls:
    # fewer pages to map and touch at start-up.
    if(NOT APPLE AND NOT mode STREQUAL "dynamic")
        target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-ffunction-sections -fdata-sections>)
        target_link_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wl,--gc-sections>)
    endif()
    message(STATUS "tulumaks: linking ${mode}")
    set(TULUMAKS_LINKED ${mode} CACHE INTERNAL "How tulumaks is linked")
endfunction()
