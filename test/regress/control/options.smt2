; COMMAND-LINE: --produce-models=true
; EXPECT: true
; EXPECT: false
; EXPECT: unsupported
; EXPECT: unsupported
(get-option :produce-models)
(get-option :print-success)
(get-option :no-such-option)
(set-option :no-such-option 1)
