; COMMAND-LINE: --no-such-option=1
; EXIT: 1
(set-logic QF_UF)
(check-sat)
