; Input facts asserted for good to the bit-blasting SAT solver no longer
; constrain it after reset-assertions: the global declaration keeps x.
; COMMAND-LINE: --incremental --bv-assert-input
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: sat
(set-option :global-declarations true)
(set-logic QF_BV)
(declare-const x (_ BitVec 8))
(assert (= x #x01))
(check-sat)
(assert (= (bvmul x #x03) #x04))
(check-sat)
(reset-assertions)
(assert (= (bvmul x #x03) #x04))
(check-sat)
(assert (not (= x #x01)))
(check-sat)
