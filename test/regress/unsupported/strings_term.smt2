; String terms are typed and rewritten; the theory of strings refuses them
; when they are checked, and the script goes on.
; EXPECT: (error "the theory of strings is not yet supported")
; EXPECT: "still running"
(set-logic QF_S)
(declare-fun s () String)
(assert (= (str.++ s "a") "ba"))
(check-sat)
(echo "still running")
