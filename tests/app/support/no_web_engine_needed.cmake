# Fails when the program itself links the web engine, which its start would
# then wait for; only the plugin it loads with its first web view may.
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${PROGRAM}")
endif()
if(dynamic MATCHES "WebEngine|Qt6Quick")
  message(FATAL_ERROR "the program links the web engine:\n${dynamic}")
endif()
