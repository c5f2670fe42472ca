; COMMAND-LINE: --inst-max-rounds=0
; EXPECT: unknown
; EXPECT: (:reason-unknown incomplete)
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(assert (forall ((x U)) (= (f x) x)))
(check-sat)
(get-info :reason-unknown)
