; The translation of bit-vectors to integers does not exist yet.
; EXPECT: (error "translation of bit-vectors to integers (option solve-bv-as-int) is not yet supported")
; EXPECT: (error "translation of bit-vectors to integers (option solve-bv-as-int) is not yet supported")
(set-option :solve-bv-as-int sum)
(set-logic QF_BV)
(declare-const x (_ BitVec 4))
(assert (= x #x1))
(check-sat)
