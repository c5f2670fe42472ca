; The theory of floating-point arithmetic is named at its first term.
; EXPECT: (error "Parse Error: floating_point_term.smt2:7.20: the theory of floating-point arithmetic is not yet supported")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic QF_FP)
(declare-fun f () Float32)
(assert (fp.isNaN f))
(check-sat)
