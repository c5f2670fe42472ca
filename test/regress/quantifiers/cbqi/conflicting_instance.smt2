; COMMAND-LINE: --no-e-matching --cbqi-mode=conflict
; EXPECT: unsat
; Without e-matching, the conflict finder finds the instance for a, which
; is false under the current classes.
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun Q (U) Bool)
(declare-fun a () U)
(declare-fun b () U)
(assert (forall ((x U)) (or (not (P x)) (Q x))))
(assert (P a))
(assert (P b))
(assert (Q b))
(assert (not (Q a)))
(check-sat)
