; EXPECT: unknown
; EXPECT: (:reason-unknown incomplete)
; EXPECT: unsat
; A positive universal over an uninterpreted sort cannot be answered sat
; by instantiation alone; once a ground fact contradicts it, an instance
; refutes the problem.
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-const a U)
(assert (forall ((x U)) (P x)))
(check-sat)
(get-info :reason-unknown)
(assert (not (P a)))
(check-sat)
