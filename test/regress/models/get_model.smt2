; EXPECT: sat
; EXPECT: (
; EXPECT: (define-fun a () Bool true)
; EXPECT: (define-fun b () Bool false)
; EXPECT: )
(set-option :produce-models true)
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(assert (and a (not b)))
(check-sat)
(get-model)
