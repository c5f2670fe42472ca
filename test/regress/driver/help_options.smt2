; --help=options lists every option with its help text, type and default.
; COMMAND-LINE: --help=options
; STDOUT-CONTAINS: --produce-models                      support model queries
; STDOUT-CONTAINS:       default 0, at least 0, at most 1; also --random-frequency (expert)
; STDOUT-CONTAINS: --decision=MODE
; STDOUT-CONTAINS:       default internal, one of internal justification stoponly; also --decision-mode
; STDOUT-CONTAINS:       --lang=help lists the values; also --input-language
(check-sat)
