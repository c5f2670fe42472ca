; EXPECT: sat
; EXPECT: ()
; EXPECT: sat
; EXPECT: ((na true))
; EXPECT: sat
; EXPECT: ()
(set-option :produce-assignments true)
(set-logic QF_UF)
(declare-const a Bool)
(assert a)
(check-sat)
(get-assignment)
(push 1)
(assert (! a :named na))
(check-sat)
(get-assignment)
(pop 1)
(check-sat)
(get-assignment)
