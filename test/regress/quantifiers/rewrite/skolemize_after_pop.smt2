; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
; A negated universal is skolemised again after the pop that removed it.
(set-option :incremental true)
(set-logic UF)
(declare-fun P (Bool) Bool)
(push 1)
(assert (not (forall ((x Bool)) (P x))))
(assert (P true))
(assert (P false))
(check-sat)
(pop 1)
(push 1)
(assert (not (forall ((x Bool)) (P x))))
(assert (P true))
(assert (P false))
(check-sat)
(pop 1)
(assert (not (forall ((x Bool)) (P x))))
(assert (P true))
(check-sat)
