# Fails when a file of a lower layer of app/ includes a header of a higher one.
# The include roots already make such an include fail to compile; this check
# also catches module-qualified Qt includes (<QtWidgets/QWidget>), Qt class
# headers of a module the layer may not use (given QT_WIDGETS_DIR and
# QT_NETWORK_DIR, the modules' header folders) and says
# plainly which file broke the rule. Run: cmake -DAPP_DIR=<app> -P CheckLayers.cmake
cmake_policy(SET CMP0057 NEW)
set(layers core net state ui)
set(forbidden_core "QtWidgets/|QtNetwork/|QtWebSockets/|<QCoro|<QNetwork|<QWebSocket|<QWidget|<QApplication")
set(forbidden_net "QtWidgets/|<QWidget|<QApplication")
set(forbidden_state "QtWidgets/|<QWidget|<QApplication")
set(failures "")
set(index 0)
foreach(layer ${layers})
  math(EXPR index "${index} + 1")
  set(higher "")
  if(index LESS 4)
    list(SUBLIST layers ${index} -1 higher)
  endif()
  list(SUBLIST layers 0 ${index} visible)
  file(GLOB_RECURSE files ${APP_DIR}/${layer}/*.h ${APP_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${includes})
      if(line MATCHES "\"([^\"]+)\"")
        set(header ${CMAKE_MATCH_1})
        set(own FALSE)
        foreach(low ${visible})
          if(EXISTS ${APP_DIR}/${low}/${header})
            set(own TRUE)
          endif()
        endforeach()
        if(NOT own)
          foreach(high ${higher})
            if(EXISTS ${APP_DIR}/${high}/${header})
              list(APPEND failures "${file}: ${layer} includes ${high} header \"${header}\"")
            endif()
          endforeach()
        endif()
      endif()
      # A Qt class header of a module the layer may not use (<QLineEdit>).
      if(line MATCHES "<(Q[A-Za-z]+)>")
        set(qt_header ${CMAKE_MATCH_1})
        if(layer STREQUAL "core")
          set(banned_modules ${QT_WIDGETS_DIR} ${QT_NETWORK_DIR})
        elseif(NOT layer STREQUAL "ui")
          set(banned_modules ${QT_WIDGETS_DIR})
        else()
          set(banned_modules "")
        endif()
        foreach(module_dir ${banned_modules})
          if(EXISTS ${module_dir}/${qt_header})
            list(APPEND failures "${file}: ${layer} may not use <${qt_header}>")
          endif()
        endforeach()
      endif()
      if(DEFINED forbidden_${layer} AND line MATCHES "${forbidden_${layer}}")
        string(STRIP "${line}" shown)
        list(APPEND failures "${file}: ${layer} may not use ${shown}")
      endif()
    endforeach()
  endforeach()
endforeach()
# Holders live in state, never beside their widget: a file of ui named like a
# holder is refused. The scope is reached only where screens are built: the
# entry point and root app (ui/main/) and the route factories (ui/routes/);
# every other widget gets what it uses from whoever creates it. The list
# below is what is still waiting for that move; it only shrinks.
set(scope_readers_left
  pages/dashboard/dashboard_sheets.cpp
  pages/dashboard/side_menu_dialogs.cpp
  pages/online_menu/generate_qr_code_menu_widget.cpp
  pages/payments/payment_method_list_screen.cpp
  pages/settings/settings_screen.cpp
  singleton/alerts.cpp
  utils/files/downloader.cpp
  utils/files/file_utils.cpp
  widgets/emoji/emoji_widget.cpp
  widgets/kit/kit_theme.cpp
  widgets/kit/toolbar_app.cpp
  widgets/kit/toolbar_update_widget.cpp
  widgets/kit/toolbar_user.cpp
  widgets/order_view/total_order_widget.cpp
  widgets/payments/order_payments_widget.cpp
  widgets/payments/pay_by_item_widget.cpp
  widgets/payments/payment_method_filter_widget.cpp
  widgets/payments/payment_method_widget_select.cpp
  widgets/payments/show_pix_widget.cpp
  widgets/products/product_alert_order.cpp
  widgets/products/product_picker_opener.cpp)
file(GLOB_RECURSE ui_files ${APP_DIR}/ui/*)
foreach(file ${ui_files})
  file(RELATIVE_PATH relative ${APP_DIR}/ui ${file})
  get_filename_component(name ${file} NAME)
  if(name MATCHES "_provider\\.")
    list(APPEND failures "${file}: a holder in ui (holders live in app/state/provider/)")
  endif()
  if(NOT relative MATCHES "^(main|routes)/" AND NOT relative IN_LIST scope_readers_left)
    file(STRINGS ${file} access REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]main/app_access\\.h[\">]")
    if(access)
      list(APPEND failures
        "${file}: includes main/app_access.h (only ui/main/ and ui/routes/ reach the scope)")
    endif()
  endif()
endforeach()
if(failures)
  foreach(failure ${failures})
    message("${failure}")
  endforeach()
  message(FATAL_ERROR "Includes against the layering (above).")
endif()
message(STATUS "Layering: every include points down")
