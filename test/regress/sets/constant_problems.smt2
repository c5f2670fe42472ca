; Problems whose set terms are all constants are decided by rewriting.
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_UFLIAFS)
(assert (set.member 1 (set.union (set.singleton 1) (set.singleton 2))))
(check-sat)
(push 1)
(assert (= (set.card (set.insert 1 2 3 (as set.empty (Set Int)))) 2))
(check-sat)
(pop 1)
(assert (set.subset (set.singleton 2) (set.insert 3 2 (as set.empty (Set Int)))))
(check-sat)
