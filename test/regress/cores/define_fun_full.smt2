; A defined symbol stays folded in a core printed in full; the definition
; itself is no part of the core.
; COMMAND-LINE: --produce-unsat-cores --print-cores-full --check-unsat-cores
; EXPECT: unsat
; EXPECT: (
; EXPECT: (> a 3)
; EXPECT: (< a 5)
; EXPECT: (not (both a))
; EXPECT: )
(set-logic QF_UFLIA)
(declare-const a Int)
(declare-const b Int)
(define-fun both ((x Int)) Bool (and (> x 2) (< x 10)))
(assert (> a 3))
(assert (> b 100))
(assert (< a 5))
(assert (not (both a)))
(check-sat)
(get-unsat-core)
