; DISABLED: needs linear integer arithmetic
; Arrays indexed by integers: indices that differ by arithmetic.
; EXPECT: unsat
(set-logic QF_ALIA)
(declare-const a (Array Int Int))
(declare-const i Int)
(assert (not (= (select (store a i 0) (+ i 1)) (select a (+ i 1)))))
(check-sat)
