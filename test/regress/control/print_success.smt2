; EXPECT: success
; EXPECT: success
; EXPECT: success
; EXPECT: sat
; EXPECT: "done"
; EXPECT: success
(set-option :print-success true)
(set-logic QF_UF)
(declare-const a Bool)
(check-sat)
(echo "done")
(exit)
