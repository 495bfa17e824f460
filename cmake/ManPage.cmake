# Writes the command line's manual page from its own --help, so the page always lists what the program
# accepts:
#   cmake -DCLI=<kitvane-cli> -DVERSION=<version> -DOUTPUT=<kitvane-cli.1> -P ManPage.cmake
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed: ${status}")
endif()
# roff reads "\" as an escape and a line starting with "." or "'" as a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
file(WRITE ${OUTPUT} ".TH KITVANE-CLI 1 \"\" \"Kitvane ${VERSION}\" \"User Commands\"
.SH NAME
kitvane-cli \\- convert Maschine Expansion libraries into AKAI MPC and Force programs
.SH DESCRIPTION
\\fBkitvane-cli\\fR converts a sample library in the Maschine Expansion layout into drum programs,
keygroup programs and tempo-tagged loops that AKAI MPC and Force hardware load, as the window
\\fBkitvane\\fR(1) does; it also lists a library and writes a demo library.
.SH USAGE
.nf
${help}.fi
.SH SEE ALSO
\\fBkitvane\\fR(1)
")
