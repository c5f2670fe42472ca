; The diagnostics go to the diagnostic channel the option names.
; COMMAND-LINE: --diagnostic-output-channel=stdout --stats
; STDOUT-CONTAINS: sat
; STDOUT-CONTAINS: tovra::TERM = {
(set-logic QF_UF)
(declare-const p Bool)
(assert (not p))
(check-sat)
