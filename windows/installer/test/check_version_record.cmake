# Fails unless the program's version record, read back as Windows reads it (installed-facts version, under
# the emulator), holds exactly one language, Japanese in code page 932, with the product's name and version.
# Run as: cmake -DEMULATOR=... -DFACTS=... -DPROGRAM=... -DVERSION=... -DPRODUCT=... -P check_version_record.cmake
execute_process(COMMAND ${EMULATOR} ${FACTS} version ${PROGRAM} OUTPUT_VARIABLE found RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read the version record of ${PROGRAM}")
endif()
string(REPLACE "\r" "" found "${found}")
set(expected "version=${VERSION}
product-version=${VERSION}
description.041103a4=${PRODUCT}
product.041103a4=${PRODUCT}
")
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "the version record of ${PROGRAM} reads\n${found}\nnot\n${expected}")
endif()
message(STATUS "${found}")
