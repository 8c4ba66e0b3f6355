# Every target's moc runs with the project's include folders only
# (moc_project_includes.sh.in says why). Included last, once every target
# exists.
get_target_property(ZUNARO_QT_MOC Qt6::moc IMPORTED_LOCATION)
if(NOT ZUNARO_QT_MOC)
  get_target_property(configs Qt6::moc IMPORTED_CONFIGURATIONS)
  list(GET configs 0 config)
  get_target_property(ZUNARO_QT_MOC Qt6::moc IMPORTED_LOCATION_${config})
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/moc_project_includes.sh.in
  ${PROJECT_BINARY_DIR}/tools/moc_project_includes.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(zunaro_moc_project_includes dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES
        AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/tools/moc_project_includes.sh)
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    zunaro_moc_project_includes(${child})
  endforeach()
endfunction()
zunaro_moc_project_includes(${PROJECT_SOURCE_DIR})
