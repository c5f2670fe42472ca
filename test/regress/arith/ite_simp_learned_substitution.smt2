; COMMAND-LINE: --ite-simp --incremental=false
; EXPECT: unsat
; x is one of two values: ITE simplification replaces it by an ITE of them
; on a fresh condition, and the bounds on x + z have no room left.
(set-logic QF_LIA)
(declare-fun x () Int)
(declare-fun z () Int)
(assert (or (= x 1) (= x 5)))
(assert (> (+ x z) 3))
(assert (< z (- 1)))
(check-sat)
