# vexa_add_plugin(<name> SOURCES <files...> [LIBS <targets...>] [DESKTOP <file>] [NO_INSTALL])
#
# Builds a plug-in module into the build tree's plug-in folder, where the
# service trader finds it, with its desktop-entry metadata file beside it.
# NO_INSTALL keeps test plug-ins out of the installed tree.
function(vexa_add_plugin name)
    cmake_parse_arguments(P "NO_INSTALL" "DESKTOP" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${P_SOURCES})
    target_link_libraries(${name} PRIVATE vexacore ${P_LIBS})
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY "${VEXA_BUILD_PLUGIN_DIR}")
    if(P_DESKTOP)
        get_filename_component(desktop "${P_DESKTOP}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        get_filename_component(desktop_name "${desktop}" NAME)
        configure_file("${desktop}" "${VEXA_BUILD_PLUGIN_DIR}/${desktop_name}" COPYONLY)
        if(NOT P_NO_INSTALL)
            install(FILES "${desktop}" DESTINATION "${CMAKE_INSTALL_LIBDIR}/${VEXA_PLUGIN_INSTALL_SUBDIR}")
        endif()
    endif()
    if(NOT P_NO_INSTALL)
        install(TARGETS ${name} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/${VEXA_PLUGIN_INSTALL_SUBDIR}")
    endif()
endfunction()
