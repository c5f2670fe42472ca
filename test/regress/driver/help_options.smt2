; --help=options lists every option with its type and default.
; COMMAND-LINE: --help=options
; STDOUT-CONTAINS: --produce-models                      default false
; STDOUT-CONTAINS: --random-freq=NUMBER                  default 0, at least 0, at most 1; also --random-frequency (expert)
; STDOUT-CONTAINS: --decision=MODE                       default internal, one of internal justification stoponly; also --decision-mode
; STDOUT-CONTAINS: --lang=VALUE                          --lang=help lists the values; also --input-language
(check-sat)
