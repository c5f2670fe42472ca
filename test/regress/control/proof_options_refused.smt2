; Proofs are not built yet: the options that need them are refused when
; they are set, and the solver goes on working without them.
; EXPECT: (error "producing proofs is not yet supported")
; EXPECT: (error "producing proofs is not yet supported")
; EXPECT: (error "producing proofs is not yet supported")
; EXPECT: false
; EXPECT: unsat
(set-option :produce-unsat-cores true)
(set-option :produce-unsat-assumptions true)
(set-option :produce-proofs true)
(get-option :produce-unsat-cores)
(set-logic QF_UF)
(declare-fun p () Bool)
(assert p)
(assert (not p))
(check-sat)
