; COMMAND-LINE: --incremental=false --ite-simp
; EXPECT: sat
; The constant parts of (+ x 4) and x make an ITE of constants, which must
; be real although the literal 4 is an integer.
(set-logic QF_LRA)
(declare-fun x () Real)
(declare-fun c () Bool)
(assert (> (ite c (+ x 4) x) 5))
(assert (< x 2))
(check-sat)
