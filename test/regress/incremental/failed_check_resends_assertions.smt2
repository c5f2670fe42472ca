; A check that fails while preprocessing must not lose the assertions it
; took: the next check sees them all again (and fails again here), never
; answering sat without (distinct x y).
; EXPECT: (error "the theory of arrays is not yet supported")
; EXPECT: (error "the theory of arrays is not yet supported")
(set-logic QF_AUF)
(declare-sort U 0)
(declare-const x U)
(declare-const y U)
(declare-const a (Array U U))
(declare-const b (Array U U))
(assert (distinct x y))
(assert (= a b))
(check-sat)
(assert (= x y))
(check-sat)
