# cmake -DINPUT=FILE -DOUTPUT=FILE.gz -P Gzip.cmake: FILE gzipped at the
# highest level, with no name or time in its header, so that every build
# writes the same bytes.
execute_process(COMMAND gzip -9nc ${INPUT} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
