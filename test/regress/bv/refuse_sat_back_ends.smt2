; Neither Kissat nor CryptoMiniSat exists in this build; the default back
; end solves.
; EXPECT: (error "Error in option parsing: option `bv-sat-solver' requires a Kissat build of tovra; this binary was not built with Kissat support")
; EXPECT: (error "Error in option parsing: option `bv-sat-solver' requires a CryptoMiniSat build of tovra; this binary was not built with CryptoMiniSat support")
; EXPECT: sat
(set-option :bv-sat-solver kissat)
(set-option :bv-sat-solver cryptominisat)
(set-option :bv-sat-solver minisat)
(set-logic QF_BV)
(declare-const x (_ BitVec 4))
(assert (= (bvmul x #x3) #x1))
(check-sat)
