; EXPECT: unsat
; A pattern that repeats a term keeps both copies apart: the trigger still
; matches.
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun Q (U) Bool)
(declare-fun a () U)
(assert (forall ((x U)) (! (or (P x) (Q x)) :pattern ((not (P x)) (not (P x))))))
(assert (not (P a)))
(assert (not (Q a)))
(check-sat)
