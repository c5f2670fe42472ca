; Proofs are not built yet: the option is refused when it is set, and the
; solver goes on working without it. Unsat cores need no proofs.
; EXPECT: (error "producing proofs is not yet supported")
; EXPECT: false
; EXPECT: true
; EXPECT: unsat
; EXPECT: (
; EXPECT: (not p)
; EXPECT: p
; EXPECT: )
(set-option :produce-unsat-cores true)
(set-option :produce-unsat-assumptions true)
(set-option :produce-proofs true)
(get-option :produce-proofs)
(get-option :produce-unsat-cores)
(set-logic QF_UF)
(set-option :print-cores-full true)
(declare-fun p () Bool)
(assert (not p))
(check-sat-assuming (p))
(get-unsat-core)
