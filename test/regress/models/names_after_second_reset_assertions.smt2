; Every reset-assertions removes the names and declarations made since the
; previous one, not only those made before the first.
; EXPECT: sat
; EXPECT: ((nb true))
; EXPECT: sat
; EXPECT: ()
; EXPECT: (
; EXPECT: (define-fun c () Bool true)
; EXPECT: )
; EXPECT: sat
(set-option :produce-models true)
(set-option :produce-assignments true)
(set-logic QF_UF)
(declare-const a Bool)
(reset-assertions)
(declare-const b Bool)
(assert (! b :named nb))
(check-sat)
(get-assignment)
(reset-assertions)
(declare-const c Bool)
(assert c)
(check-sat)
(get-assignment)
(get-model)
(reset-assertions)
(declare-const b Bool)
(declare-const c Bool)
(assert (and b c))
(check-sat)
