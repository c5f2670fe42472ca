; A check that fails must not lose the assertions it took: the next check
; sees them all again and answers unsat, never sat without (distinct x y).
; EXPECT: (error "the theory of sets is not yet supported")
; EXPECT: unsat
(set-logic QF_UFFS)
(declare-sort U 0)
(declare-const x U)
(declare-const y U)
(declare-const a (Set U))
(declare-const b (Set U))
(assert (distinct x y))
(assert (= a b))
(check-sat)
(assert (= x y))
(check-sat)
