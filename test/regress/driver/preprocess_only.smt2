; --preprocess-only stops after preprocessing and answers unknown.
; COMMAND-LINE: --preprocess-only
; EXPECT: unknown
; EXPECT: (:reason-unknown requires_full_check)
(set-logic QF_UF)
(declare-fun p () Bool)
(assert (and p (not p)))
(check-sat)
(get-info :reason-unknown)
