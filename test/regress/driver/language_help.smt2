; --lang help lists the languages and ends without an error.
; COMMAND-LINE: --lang help
; STDOUT-CONTAINS: Languages currently supported as arguments to the -L / --lang option:
(check-sat)
