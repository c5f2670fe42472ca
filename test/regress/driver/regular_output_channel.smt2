; The answers go to the regular output channel the option names.
; COMMAND-LINE: --regular-output-channel=stderr
; EXPECT-STDERR: sat
; EXPECT-STDERR: "switched"
(set-logic QF_UF)
(declare-fun p () Bool)
(assert p)
(check-sat)
(echo "switched")
