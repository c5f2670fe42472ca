; EXPECT: (error "cannot pop beyond first pushed context")
; EXPECT: (error "cannot get value unless model generation is enabled (enable the option produce-models)")
; EXPECT: (error "cannot get unsat core unless explicitly enabled (enable the option produce-unsat-cores)")
; EXPECT: unsat
; EXPECT: "still running"
(set-logic QF_UF)
(pop 1)
(declare-const a Bool)
(get-value (a))
(get-unsat-core)
(assert (and a (not a)))
(check-sat)
(echo "still running")
