; COMMAND-LINE: --no-cbqi --output=trigger --trigger-sel=max
; EXPECT: (trigger ax2 ((not (= (f (g x)) a))))
; EXPECT: unsat
; The maximal selection takes the whole equality, required false, matched
; by the general generator outside the class of a.
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun g (U) U)
(declare-fun a () U)
(assert (forall ((x U)) (! (= (f (g x)) a) :qid ax2)))
(assert (not (= (f (g a)) a)))
(check-sat)
