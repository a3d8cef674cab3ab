# How the program is linked. Nearly all of a short run's cost is loading and
# relocating shared libraries, so by default the program is linked statically
# where the toolchain can, else with a static C++ runtime, else dynamically.
# A missing static library never fails the build: each link is probed first.
#
#   TULUMAKS_LINK=auto            the first of the three that links (default)
#   TULUMAKS_LINK=static          everything static
#   TULUMAKS_LINK=static-runtime  only the C++ runtime static
#   TULUMAKS_LINK=dynamic         the toolchain's ordinary link
#
# Sets TULUMAKS_LINK_CHOSEN, in the cache, to the link made.

include(CheckLinkerFlag)

# The links, in the order auto tries them, and the flags of each.
set(tulumaks_links static static-runtime dynamic)
set(tulumaks_flags_static -static)
set(tulumaks_flags_static-runtime -static-libstdc++ -static-libgcc)
set(tulumaks_flags_dynamic "")

string(JOIN ", " tulumaks_link_choices auto ${tulumaks_links})
set(TULUMAKS_LINK auto CACHE STRING "How to link tulumaks: ${tulumaks_link_choices}")
set_property(CACHE TULUMAKS_LINK PROPERTY STRINGS auto ${tulumaks_links})

function(tulumaks_choose_linking target)
    set(mode ${TULUMAKS_LINK})
    if(NOT mode IN_LIST tulumaks_links AND NOT mode STREQUAL "auto")
        message(FATAL_ERROR "TULUMAKS_LINK must be one of ${tulumaks_link_choices}, not '${mode}'")
    endif()

    if(MSVC)
        # The MSVC runtime links statically or not at all; the system DLLs stay.
        if(NOT mode STREQUAL "dynamic")
            set_property(TARGET ${target} PROPERTY MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
            set(mode static-runtime)
        endif()
    else()
        if(mode STREQUAL "auto")
            foreach(link IN LISTS tulumaks_links)
                set(mode ${link})
                if(NOT tulumaks_flags_${link})
                    break()  # the toolchain's ordinary link, which needs no probe
                endif()
                string(MAKE_C_IDENTIFIER "TULUMAKS_CAN_LINK_${link}" can)
                check_linker_flag(CXX "${tulumaks_flags_${link}}" ${can})
                if(${can})
                    break()
                endif()
            endforeach()
        endif()
        target_link_options(${target} PRIVATE ${tulumaks_flags_${mode}})
        # Drop the parts of the static libraries that the program never calls:
        # fewer pages to map and touch at start-up.
        if(NOT APPLE AND NOT mode STREQUAL "dynamic")
            target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-ffunction-sections -fdata-sections>)
            target_link_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wl,--gc-sections>)
        endif()
    endif()
    message(STATUS "tulumaks: linking ${mode} (TULUMAKS_LINK=${TULUMAKS_LINK})")
    set(TULUMAKS_LINK_CHOSEN ${mode} CACHE INTERNAL "How tulumaks is linked")
endfunction()
