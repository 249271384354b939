# Makes the sample node table from its rows unless a table is there already.
if(EXISTS ${TABLE})
  return()
endif()
set(fields "ID:autoinc,PARENT:integer,NAME:string:100,CDATE:date,CBY:string:100,WIDTH:integer,HEIGHT:integer,TYPE:integer,COLOR:integer,IMAGE:integer,IMAGEALIGN:integer,ORDER:integer,ALIGN:integer")
execute_process(COMMAND ${PXTABLE} ${TABLE} ${fields} ${ROWS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pxtable could not make ${TABLE}")
endif()
