; A check cut short by a limit answers plain unknown; the reason is asked
; for separately.
; COMMAND-LINE: --rlimit=1
; EXPECT: unknown
; EXPECT: (:reason-unknown resourceout)
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun x () U)
(declare-fun y () U)
(declare-fun p () Bool)
(assert (or p (= x y)))
(assert (distinct x y))
(check-sat)
(get-info :reason-unknown)
